# UDisks2 for python3-dbusmock: a drive with one partition is plugged, mounted, unmounted and
# unplugged through the manager's methods Plug(name, removable, bus), Mount(name, point; empty
# unmounts) and Unplug(name).
import dbus
import dbusmock.mockobject as mo

BUS_NAME = 'org.freedesktop.UDisks2'
MAIN_OBJ = '/org/freedesktop/UDisks2'
MAIN_IFACE = 'org.freedesktop.UDisks2.Manager'
SYSTEM_BUS = False
IS_OBJECT_MANAGER = True

def plug(self, name, removable, bus):
    drive = '/org/freedesktop/UDisks2/drives/' + name
    block = '/org/freedesktop/UDisks2/block_devices/' + name + '1'
    self.AddObject(drive, 'org.freedesktop.UDisks2.Drive', {
        'Removable': dbus.Boolean(removable), 'MediaRemovable': dbus.Boolean(removable),
        'ConnectionBus': dbus.String(bus), 'Vendor': dbus.String('SanDisk '),
        'Model': dbus.String('Cruzer')}, [])
    self.AddObject(block, 'org.freedesktop.UDisks2.Block', {
        'Drive': dbus.ObjectPath(drive),
        'Device': dbus.ByteArray(('/dev/' + name + '1').encode() + b'\0')}, [])
    mo.objects[block].AddProperties('org.freedesktop.UDisks2.Filesystem', {
        'MountPoints': dbus.Array([], signature='ay')})
    self.object_manager_emit_added(drive)
    self.object_manager_emit_added(block)

def mount(self, name, point):
    points = [dbus.ByteArray(point.encode() + b'\0')] if point else []
    mo.objects['/org/freedesktop/UDisks2/block_devices/' + name + '1'].UpdateProperties(
        'org.freedesktop.UDisks2.Filesystem', {'MountPoints': dbus.Array(points, signature='ay')})

def unplug(self, name):
    for path in ('/org/freedesktop/UDisks2/block_devices/' + name + '1',
                 '/org/freedesktop/UDisks2/drives/' + name):
        self.object_manager_emit_removed(path)
        self.RemoveObject(path)

def load(mock, parameters):
    mock.AddMethods(MAIN_IFACE, [
        ('Plug', 'sbs', '', plug),
        ('Mount', 'ss', '', mount),
        ('Unplug', 's', '', unplug),
    ])
